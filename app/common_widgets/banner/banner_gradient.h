#pragma once

// The blue banner of the email and LinkedIn dashboards: a rounded box from
// the header's start colour at the left to its end colour at the right.

class QPainter;
class QRectF;

void paintBannerGradient(QPainter& p, const QRectF& rect, double radius);
