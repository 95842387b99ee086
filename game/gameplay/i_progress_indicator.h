#pragma once
// IProgressIndicator: the navigation's progress button, told to look again whether it should
// point at something after every merge. NoProgressIndicator stands in while there is no button.

class IProgressIndicator {
 public:
  virtual ~IProgressIndicator() = default;

  virtual void Refresh() = 0;
};
