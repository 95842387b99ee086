#pragma once
// IClosableView: a view that may refuse the back key (a spinning reward must finish first).

class IClosableView {
 public:
  virtual ~IClosableView() = default;
  virtual bool CanClose() = 0;
};
