#!/usr/bin/env python3
"""A hostile proxy in front of the API stand-in, for trying the program
against answers a broken or unfriendly server gives.

    hostile_proxy.py --upstream http://127.0.0.1:9201 --port 9210 --mode nulls

Every GET is forwarded to the upstream and its answer rewritten by the mode;
writes pass unchanged, and so do the paths given with --spare (by default
the signed-in user's own record, which tells the shell the role and so which
screens it offers), so the program stays signed in and reaches its screens.
`unauthorized` refuses every call. The modes (`--list` prints them):
"""

import argparse
import json
import socket
import sys
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Keys of the paged envelope and of the ids: left alone by the value modes,
# so the answer keeps its shape and its records their ids.
ENVELOPE = {"count", "next", "previous", "results", "total_pages", "totalData", "total_team_members"}


def is_id(key):
    return key == "id" or key.endswith("_id") or key == "pk"


def walk_values(value, scalar, key=None, depth=0):
    """`value` with each plain value outside the envelope and the ids turned
    by `scalar(v, key)`."""
    if isinstance(value, dict):
        out = {}
        for k, v in value.items():
            if depth == 0 and k in ENVELOPE and not isinstance(v, (dict, list)):
                out[k] = v
            elif is_id(k) and not isinstance(v, (dict, list)):
                out[k] = v
            else:
                out[k] = walk_values(v, scalar, k, depth + 1)
        return out
    if isinstance(value, list):
        return [walk_values(v, scalar, key, depth + 1) for v in value]
    return scalar(value, key)


def wrong_type(v, key):
    if isinstance(v, bool):
        return "yes"
    if isinstance(v, (int, float)):
        return "n/a"
    if isinstance(v, str):
        return 12345 if len(v) % 2 else [1, {"a": 2}]
    return v


def to_null(v, key):
    return None


def huge(v, key):
    if isinstance(v, bool):
        return v
    if isinstance(v, (int, float)):
        return 1e308
    if isinstance(v, str):
        try:
            float(v)
            return "1e308"
        except ValueError:
            return v
    return v


def wrong_shape(value, depth=0):
    """Lists become objects and objects lists, below the top."""
    if isinstance(value, dict):
        if depth > 0:
            return [wrong_shape(v, depth + 1) for v in value.values()][:1]
        return {k: wrong_shape(v, depth + 1) for k, v in value.items()}
    if isinstance(value, list):
        return {"items": len(value)}
    return value


def long_texts(value, size, limit):
    """The first `limit` texts below the top made `size` bytes long."""
    left = [limit]

    def grow(v, key):
        if isinstance(v, str) and left[0] > 0:
            left[0] -= 1
            return ("x" * 63 + " ") * (size // 64)
        return v

    return walk_values(value, grow)


def first_figure(value, turn):
    """`value` with its first number outside the envelope and the ids
    turned by `turn` (a figure of the page gone bad, the rest as they were)."""
    left = [True]

    def once(v, key):
        if left[0] and isinstance(v, (int, float)) and not isinstance(v, bool):
            left[0] = False
            return turn(v)
        return v

    return walk_values(value, once)


def rows_100k(value):
    """The answer's rows (its `results`, or the list it is) repeated to
    100,000, each with an id of its own."""
    rows = value.get("results") if isinstance(value, dict) else value
    if not isinstance(rows, list) or not rows:
        return value
    grown = []
    for i in range(100000):
        row = rows[i % len(rows)]
        if isinstance(row, dict) and "id" in row:
            row = dict(row, id=100000 + i)
        grown.append(row)
    if isinstance(value, dict):
        return dict(value, results=grown, count=len(grown))
    return grown


def rows_100k_short(value):
    """100,000 rows of a few short values each (the id and the first plain
    values of the answer's first row, up to some 60 bytes), so the body
    stays under the program's 8 MB cap and what is measured is the rows."""
    rows = value.get("results") if isinstance(value, dict) else value
    if not isinstance(rows, list) or not rows:
        return value
    first = rows[0] if isinstance(rows[0], dict) else {}
    short = {}
    for k, v in first.items():
        if k == "id" or isinstance(v, (dict, list)):
            continue
        if len(json.dumps({**short, k: v}, separators=(",", ":"))) > 60:
            continue
        short[k] = v
    grown = [dict(short, id=100000 + i) if "id" in first else dict(short) for i in range(100000)]
    if isinstance(value, dict):
        return dict(value, results=grown, count=len(grown))
    return grown


PICTURE_KEYS = ("image", "avatar", "photo", "picture", "logo", "thumbnail", "icon", "url")


def foreign_links(value, other_host):
    """Every `next` and `previous` link and every picture address (a text
    under a picture key, or any http address) moved to `other_host`, its
    path kept."""

    def move(v):
        parts = urllib.parse.urlsplit(v)
        return other_host + (parts.path or "/") + ("?" + parts.query if parts.query else "")

    def turn(v, key):
        if not isinstance(v, str) or not v:
            return v
        if v.startswith(("http://", "https://")):
            return move(v)
        if key and any(word in key.lower() for word in PICTURE_KEYS) and v.startswith("/"):
            return other_host + v
        return v

    out = walk_values(value, turn)
    if isinstance(out, dict):
        for k in ("next", "previous"):
            if isinstance(value.get(k), str) and value[k]:
                out[k] = move(value[k]) if "://" in value[k] else other_host + value[k]
    return out


def cut_in_character(body):
    """The body cut between the bytes of a character of several bytes: the
    first such character past the middle, or else the first of all. A body
    of plain ASCII first has its first text made "Café"."""
    if all(b < 0x80 for b in body):
        try:
            value = json.loads(body)
        except ValueError:
            return body[: len(body) // 2]
        done = [False]

        def accent(v, key):
            if not done[0] and isinstance(v, str):
                done[0] = True
                return "Café " + v
            return v

        body = json.dumps(walk_values(value, accent), ensure_ascii=False).encode()
    leads = [i for i, b in enumerate(body) if b >= 0xC0]
    if not leads:
        return body[: len(body) // 2]
    past = [i for i in leads if i >= len(body) // 2]
    return body[: (past or leads)[0] + 1]


BOMB = []


def gzip_bomb():
    """A gzip body of some 4.5 MB (under the size cap) that inflates to 1 GB
    of JSON, made once."""
    if not BOMB:
        z = zlib.compressobj(1, zlib.DEFLATED, 31)
        chunk = b"x" * (1024 * 1024)
        parts = [z.compress(b'{"count": 1, "results": [], "padding": "')]
        for _ in range(1024):
            parts.append(z.compress(chunk))
        parts.append(z.compress(b'"}'))
        parts.append(z.flush())
        BOMB.append(b"".join(parts))
    return BOMB[0]


def deep(body):
    depth = 100000
    return b"[" * depth + body + b"]" * depth


HTML_PAGE = (b"<!DOCTYPE html><html><head><title>502 Bad Gateway</title></head>"
             b"<body><h1>Bad Gateway</h1><p>The proxy server received an invalid response.</p>"
             b"<script>alert(1)</script></body></html>")

MODES = {
    "plain": "every answer as the stand-in gave it (the walk to compare with)",
    "html_error": "502 with an HTML error page",
    "half_body": "the JSON cut in half, status 200",
    "wrong_types": "texts become numbers or lists, numbers texts, flags \"yes\" (ids kept)",
    "nulls": "every value null (ids kept)",
    "wrong_shapes": "lists become objects and objects lists (below the top)",
    "huge_numbers": "every number 1e308 (ids kept)",
    "answer_10mb": "the answer padded past 10 MB",
    "texts_2mb": "the first three texts 2 MB each",
    "text_7mb": "the first text 7 MB",
    "trickle": "the body sent 512 bytes every 100 ms",
    "unauthorized": "every call, the session's included, refused with 401",
    "redirect_other_host": "302 to the same path on another host",
    "empty_body": "200 with no body",
    "no_content_get": "204 on a GET",
    "html_200": "200 with an HTML page (a captive portal), text/html",
    "deep_nesting": "the answer inside 100000 nested lists",
    "error_500_json": "500 with a JSON error",
    "slow_headers": "the status line only after 20 s",
    "gzip_1gb": "a gzip answer that inflates to 1 GB",
    "rows_100k": "the rows of every list repeated to 100,000",
    "figure_null": "the first figure of every answer null",
    "figure_text": "the first figure of every answer a text",
    "stale_401": "401 on every GET, while the session's renewal passes and gives good tokens",
    "utf8_cut": "200 with the body cut in the middle of a UTF-8 character",
    "half_then_wait": "the status, the length and half the body, then the connection held 60 s",
    "rows_100k_short": "100,000 short rows in every list, the body under the 8 MB cap",
    "foreign_links": "every next link and picture address on another host",
}

__doc__ += "".join(f"    {k:20} {v}\n" for k, v in MODES.items())


def rewrite(mode, body):
    """The JSON answer `body` under a value mode; None when not JSON."""
    try:
        value = json.loads(body)
    except ValueError:
        return None
    if mode == "wrong_types":
        value = walk_values(value, wrong_type)
    elif mode == "nulls":
        value = walk_values(value, to_null)
    elif mode == "huge_numbers":
        value = walk_values(value, huge)
    elif mode == "wrong_shapes":
        value = wrong_shape(value)
    elif mode == "texts_2mb":
        value = long_texts(value, 2 * 1024 * 1024, 3)
    elif mode == "text_7mb":
        value = long_texts(value, 7 * 1024 * 1024, 1)
    elif mode == "figure_null":
        value = first_figure(value, lambda v: None)
    elif mode == "figure_text":
        value = first_figure(value, lambda v: "twelve")
    elif mode == "rows_100k":
        value = rows_100k(value)
    elif mode == "rows_100k_short":
        value = rows_100k_short(value)
        return json.dumps(value, separators=(",", ":")).encode()
    elif mode == "foreign_links":
        value = foreign_links(value, Handler.other_host)
    elif mode == "answer_10mb":
        if isinstance(value, dict):
            value["padding"] = "x" * (10 * 1024 * 1024)
        else:
            value = [value, "x" * (10 * 1024 * 1024)]
    return json.dumps(value).encode()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    upstream = ""
    mode = ""
    other_host = ""
    spared = ()

    def log_message(self, fmt, *args):
        if self.server.verbose:
            sys.stderr.write("proxy: " + fmt % args + "\n")

    def send(self, status, body=b"", content_type="application/json", headers=()):
        self.send_response(status)
        if status != 204:
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
        for k, v in headers:
            self.send_header(k, v)
        self.end_headers()
        if status != 204 and self.command != "HEAD":
            self.wfile.write(body)

    def forward(self):
        length = int(self.headers.get("Content-Length") or 0)
        data = self.rfile.read(length) if length else None
        request = urllib.request.Request(self.upstream + self.path, data=data, method=self.command)
        for k, v in self.headers.items():
            if k.lower() not in ("host", "content-length", "connection", "accept-encoding"):
                request.add_header(k, v)
        try:
            with urllib.request.urlopen(request, timeout=60) as reply:
                return reply.status, reply.read(), reply.headers.get("Content-Type", "application/json")
        except urllib.error.HTTPError as e:
            return e.code, e.read(), e.headers.get("Content-Type", "application/json")

    def handle_any(self):
        mode = self.mode
        if mode == "unauthorized":
            self.forward()
            self.send(401, b'{"detail":"Authentication credentials were not provided.","code":"token_not_valid"}')
            return
        status, body, content_type = self.forward()
        path = self.path.split("?", 1)[0]
        if mode == "plain" or self.command != "GET" or status >= 300 or path in self.spared:
            self.send(status, body, content_type)
            return
        if mode == "html_error":
            self.send(502, HTML_PAGE, "text/html")
        elif mode == "html_200":
            self.send(200, HTML_PAGE, "text/html")
        elif mode == "half_body":
            self.send(200, body[: len(body) // 2], content_type)
        elif mode == "stale_401":
            self.send(401, b'{"detail":"Given token not valid for any token type","code":"token_not_valid"}')
        elif mode == "utf8_cut":
            self.send(200, cut_in_character(body), content_type)
        elif mode == "half_then_wait":
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
            except OSError:
                return
            time.sleep(60)
            self.close_connection = True
        elif mode == "empty_body":
            self.send(200, b"", content_type)
        elif mode == "no_content_get":
            self.send(204)
        elif mode == "error_500_json":
            self.send(500, b'{"detail":"A server error occurred.","error":"internal"}')
        elif mode == "deep_nesting":
            self.send(200, deep(body), content_type)
        elif mode == "gzip_1gb":
            self.send(200, gzip_bomb(), content_type, [("Content-Encoding", "gzip")])
        elif mode == "redirect_other_host":
            self.send(302, b"", content_type, [("Location", self.other_host + self.path)])
        elif mode == "slow_headers":
            time.sleep(20)
            self.send(status, body, content_type)
        elif mode == "trickle":
            self.send_response(status)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for i in range(0, len(body), 512):
                try:
                    self.wfile.write(body[i:i + 512])
                    self.wfile.flush()
                except OSError:
                    return
                time.sleep(0.1)
        else:
            changed = rewrite(mode, body)
            self.send(200, body if changed is None else changed, content_type)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_HEAD = handle_any

    def do_OPTIONS(self):
        self.send(204)


class OtherHost(BaseHTTPRequestHandler):
    """The other host of redirect_other_host and foreign_links: every call
    that reaches it is written to its log, with whether it carried the
    session (it never should), and refused with 404."""
    protocol_version = "HTTP/1.1"
    log = None

    def log_message(self, fmt, *args):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            self.rfile.read(length)
        bearer = "yes" if self.headers.get("Authorization") else "no"
        with OtherHost.lock:
            OtherHost.log.write(f"{self.command} {self.path} authorization={bearer}\n")
            OtherHost.log.flush()
        body = b'{"detail":"Not found."}'
        self.send_response(404)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = do_HEAD = do_OPTIONS = answer


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--upstream", help="the stand-in's address, e.g. http://127.0.0.1:9201")
    parser.add_argument("--port", type=int, default=9210)
    parser.add_argument("--mode", choices=sorted(MODES))
    parser.add_argument("--other-host", default="http://127.0.0.2:9299",
                        help="where redirect_other_host and foreign_links send the program")
    parser.add_argument("--spare", action="append", default=None,
                        help="a path answered unchanged (repeatable); default /user/self_detail/")
    parser.add_argument("--catch", metavar="LOG",
                        help="be the other host instead, on --listen and --port: log every call to LOG")
    parser.add_argument("--listen", default="127.0.0.1", help="the address to listen on")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("--list", action="store_true", help="print the modes and end")
    args = parser.parse_args()
    if args.list:
        for k, v in MODES.items():
            print(f"{k:20} {v}")
        return
    if args.catch:
        OtherHost.log = open(args.catch, "a")
        OtherHost.lock = threading.Lock()
        server = ThreadingHTTPServer((args.listen, args.port), OtherHost)
        server.daemon_threads = True
        print(f"other host on http://{args.listen}:{args.port}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        return
    if not args.upstream or not args.mode:
        parser.error("--upstream and --mode are needed")
    Handler.upstream = args.upstream.rstrip("/")
    Handler.mode = args.mode
    Handler.other_host = args.other_host.rstrip("/")
    Handler.spared = tuple(args.spare if args.spare is not None else ["/user/self_detail/"])
    server = ThreadingHTTPServer((args.listen, args.port), Handler)
    server.daemon_threads = True
    server.verbose = args.verbose
    print(f"hostile proxy ({args.mode}) on http://127.0.0.1:{args.port} -> {Handler.upstream}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
