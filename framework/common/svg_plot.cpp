/*
 * Draws named series of points as a line chart and returns it as SVG text. ToSvg first finds the
 * range of the drawable points, then maps values to the canvas through px and py, and writes the
 * frame, grid, labels, curves and legend in that order, so the curves lie over the grid. On a
 * logarithmic axis the y range and ticks are held as powers of ten, and turned back into plain
 * values only for the labels.
 */
#include "framework/common/svg_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {
constexpr double kWidth = 800, kHeight = 480;
constexpr double kLeft = 80, kRight = 170, kTop = 50, kBottom = 60;  // margins around the plot area
const char* const kColours[] = {"#2a7ab0", "#d9782d", "#3c9d4e", "#b23a48", "#7d5ba6", "#8c6d31"};

std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}
}  // namespace

SvgPlot::SvgPlot(std::string title, std::string xLabel, std::string yLabel, bool logY)
    : title_(std::move(title)), xLabel_(std::move(xLabel)), yLabel_(std::move(yLabel)), logY_(logY) {}

std::vector<double> SvgPlot::LinearTicks(double low, double high, int count) {
  // The negated comparison also catches NaN, which would otherwise reach the logarithm.
  if (!(high > low) || count < 1) return {low};
  const double raw = (high - low) / count;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double step = magnitude;
  // Takes the first of 1, 2, 5 or 10 times the magnitude that is not below the raw step. For 0 to
  // 100 with count 8, raw is 12.5 and the magnitude 10, so the step is 20 and the ticks run 0, 20,
  // up to 100.
  for (double m : {1.0, 2.0, 5.0, 10.0}) {
    step = m * magnitude;
    if (step >= raw) break;
  }
  std::vector<double> ticks;
  // The small slack at both ends keeps a tick that rounding error has pushed just past low or
  // high.
  for (double t = std::ceil(low / step - 1e-9) * step; t <= high + step * 1e-9; t += step) {
    // Adding steps up from a negative start can miss zero by a tiny amount, which would show as an
    // odd label.
    ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
  }
  return ticks;
}

std::string SvgPlot::TickText(double value) {
  const double a = std::abs(value);
  char buffer[32];
  auto shortForm = [&](double scaled, const char* suffix) {
    std::snprintf(buffer, sizeof buffer, "%.3g%s", scaled, suffix);
    return std::string(buffer);
  };
  // The unit is chosen by magnitude but the signed value is printed, so -1500 gives "-1.5k".
  if (a >= 1e12) {
    std::snprintf(buffer, sizeof buffer, "%.0e", value);
    return buffer;
  }
  if (a >= 1e9) return shortForm(value / 1e9, "b");
  if (a >= 1e6) return shortForm(value / 1e6, "m");
  if (a >= 1e3) return shortForm(value / 1e3, "k");
  return shortForm(value, "");
}

std::string SvgPlot::Escape(const std::string& text) {
  std::string out;
  // Each source character is replaced once, so the ampersands of the inserted entities are not
  // escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string SvgPlot::ToSvg() const {
  // The value range, on the axis's own scale (log10 for a log axis).
  auto yOf = [&](double y) { return logY_ ? std::log10(y) : y; };
  // Points that fail this test are skipped both here and when drawing; a logarithm needs y above
  // zero.
  auto drawable = [&](double x, double y) { return std::isfinite(x) && std::isfinite(y) && (!logY_ || y > 0.0); };
  double x0 = std::numeric_limits<double>::infinity(), x1 = -x0, y0 = x0, y1 = -x0;
  for (const Series& s : series_) {
    for (auto [x, y] : s.points) {
      if (!drawable(x, y)) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      y0 = std::min(y0, yOf(y)), y1 = std::max(y1, yOf(y));
    }
  }
  // x0 is still infinite when no point was drawable, and the empty chart then gets a 0 to 1 range.
  if (!std::isfinite(x0)) x0 = 0, x1 = 1, y0 = 0, y1 = 1;
  // A linear axis reaches down to zero even when all values lie above it.
  if (!logY_) y0 = std::min(y0, 0.0);
  // A log axis is widened to whole powers of ten: values from 3 to 250 give 0 to 3, that is 1 to
  // 1000.
  if (logY_) y0 = std::floor(y0), y1 = std::ceil(y1);
  // px and py divide by these spans, so a single point or a flat line needs a range above zero.
  if (x1 <= x0) x1 = x0 + 1;
  if (y1 <= y0) y1 = y0 + 1;

  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  auto px = [&](double x) { return kLeft + (x - x0) / (x1 - x0) * plotW; };
  // SVG's y grows downwards, so the height is subtracted from the bottom of the plot.
  auto py = [&](double v) { return kTop + plotH - (v - y0) / (y1 - y0) * plotH; };

  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\"" << kHeight
      << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  svg << "<text x=\"" << kWidth / 2 << "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\">" << Escape(title_)
      << "</text>\n";
  svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotW << "\" height=\"" << plotH
      << "\" fill=\"none\" stroke=\"#444\"/>\n";

  for (double t : LinearTicks(x0, x1, 8)) {
    svg << "<line x1=\"" << Number(px(t)) << "\" y1=\"" << kTop << "\" x2=\"" << Number(px(t)) << "\" y2=\""
        << kTop + plotH << "\" stroke=\"#ddd\"/>\n";
    svg << "<text x=\"" << Number(px(t)) << "\" y=\"" << kTop + plotH + 18 << "\" text-anchor=\"middle\">"
        << Escape(TickText(t)) << "</text>\n";
  }
  std::vector<double> yTicks;
  if (logY_) {
    // Whole steps keep the grid on powers of ten: a span of 20 gives ceil(20 / 8) = 3, a line at
    // every third power.
    const int step = std::max(1, static_cast<int>(std::ceil((y1 - y0) / 8)));
    for (double e = y0; e <= y1 + 1e-9; e += step) yTicks.push_back(e);
  } else {
    yTicks = LinearTicks(y0, y1, 6);
  }
  for (double t : yTicks) {
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << Number(py(t)) << "\" x2=\"" << kLeft + plotW << "\" y2=\""
        << Number(py(t)) << "\" stroke=\"#ddd\"/>\n";
    svg << "<text x=\"" << kLeft - 6 << "\" y=\"" << Number(py(t) + 4) << "\" text-anchor=\"end\">"
        << Escape(TickText(logY_ ? std::pow(10.0, t) : t)) << "</text>\n";
  }
  svg << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 16 << "\" text-anchor=\"middle\">"
      << Escape(xLabel_) << "</text>\n";
  svg << "<text transform=\"translate(20," << kTop + plotH / 2 << ") rotate(-90)\" text-anchor=\"middle\">"
      << Escape(yLabel_) << "</text>\n";

  for (std::size_t i = 0; i < series_.size(); ++i) {
    const Series& s = series_[i];
    // Colours repeat after the sixth series.
    const char* colour = kColours[i % std::size(kColours)];
    svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"2\" points=\"";
    bool first = true;
    double lastY = 0;
    for (auto [x, y] : s.points) {
      // A skipped point leaves no gap: the polyline joins its neighbours directly.
      if (!drawable(x, y)) continue;
      // A stepped series holds the previous height until the new x, then jumps: (0,1) and (5,3)
      // are drawn through (5,1). lastY is already on the axis scale, so yOf is not applied again.
      if (s.steps && !first) svg << Number(px(x)) << ',' << Number(py(lastY)) << ' ';
      svg << Number(px(x)) << ',' << Number(py(yOf(y))) << ' ';
      lastY = yOf(y);
      first = false;
    }
    svg << "\"/>\n";
    // Legend rows are 20 units apart in the right margin, in series order.
    const double ly = kTop + 10 + 20 * static_cast<double>(i);
    svg << "<line x1=\"" << kWidth - kRight + 15 << "\" y1=\"" << ly << "\" x2=\"" << kWidth - kRight + 40
        << "\" y2=\"" << ly << "\" stroke=\"" << colour << "\" stroke-width=\"2\"/>\n";
    svg << "<text x=\"" << kWidth - kRight + 46 << "\" y=\"" << ly + 4 << "\">" << Escape(s.name) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}
