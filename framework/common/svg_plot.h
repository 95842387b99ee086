#pragma once
// SvgPlot: a line chart written as a standalone SVG document — a title, labelled axes with round
// tick values, one polyline per series and a legend. The y axis may be logarithmic (values at or
// below 0 are left out there, since they have no place on it). Enough for tuning charts; no
// dependency beyond the standard library.

#include <string>
#include <utility>
#include <vector>

class SvgPlot {
 public:
  struct Series {
    std::string name;
    std::vector<std::pair<double, double>> points;  // (x, y), in drawing order
    bool steps = false;  // drawn as a staircase: each value holds until the next point
  };

  SvgPlot(std::string title, std::string xLabel, std::string yLabel, bool logY = false);

  void Add(Series series) { series_.push_back(std::move(series)); }
  // The whole document; a plot with no drawable point still has its frame and title.
  std::string ToSvg() const;

  // Round tick values covering [low, high]: steps of 1, 2 or 5 times a power of ten, about `count`.
  static std::vector<double> LinearTicks(double low, double high, int count);
  // Text of a tick value: 12, 1.5, 2k, 3.4m, 5b, 1e12.
  static std::string TickText(double value);
  // Characters an SVG text node cannot hold as they are (&, <, >, quotes) written as entities.
  static std::string Escape(const std::string& text);

 private:
  std::string title_, xLabel_, yLabel_;
  bool logY_;
  std::vector<Series> series_;
};
