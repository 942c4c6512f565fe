#!/usr/bin/env python3
"""Lists names that two .cpp files of one target both define at file scope
(in an anonymous namespace, as static, or as a file-local using), which clash
when the unity build puts the files into one translation unit.
usage: tools/unity_clashes.py DIR...   (each DIR is one target's sources)"""
import re, sys, pathlib, collections

decl = re.compile(r'^(?:static\s+|inline\s+|constexpr\s+|const\s+|template\s*<[^>]*>\s*)*'
                  r'(?:(?:class|struct|enum(?:\s+class)?|using)\s+(\w+)'
                  r'|[\w:<>,\s\*&]+?[\s\*&](\w+)\s*(?:\(|=|\[|\{|;))')

def strip(line):
    # Drops string and character literals and line comments, enough to count braces.
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(?:\\.|[^'\\])*'", "''", line)
    return line.split('//', 1)[0]

def file_scope_names(path):
    """Names declared directly in an anonymous namespace (at any nesting of
    named namespaces), static functions and variables at namespace scope,
    and file-scope `using namespace` directives."""
    names = set()
    depth = 0
    scopes = []  # brace depths that opened a namespace, with whether it is anonymous
    for raw in path.read_text(errors='replace').splitlines():
        line = strip(raw)
        ns = re.match(r'^\s*namespace\s*(\w*)\s*\{', line)
        at_ns_scope = all(d is not None for d in [0]) and (depth == (scopes[-1][0] + 1 if scopes else 0))
        in_anon = any(a for _, a in scopes)
        if ns:
            scopes.append((depth, ns.group(1) == ''))
        elif at_ns_scope and raw and raw[0] not in ' \t#/}':
            if re.match(r'^using\s+namespace\s+(\w+)', raw):
                names.add('using namespace ' + re.match(r'^using\s+namespace\s+([\w:]+)', raw).group(1))
            elif in_anon or raw.startswith('static '):
                m = decl.match(raw)
                if m:
                    n = m.group(1) or m.group(2)
                    if n and n not in ('operator', 'namespace'):
                        names.add(n)
        depth += line.count('{') - line.count('}')
        while scopes and depth <= scopes[-1][0]:
            scopes.pop()
    return names

status = 0
for d in sys.argv[1:]:
    where = collections.defaultdict(list)
    for p in sorted(pathlib.Path(d).rglob('*.cpp')):
        for n in file_scope_names(p):
            where[n].append(str(p))
    for n, files in sorted(where.items()):
        if len(files) > 1:
            status = 1
            print(f'{n}: ' + ', '.join(files))
sys.exit(status)
