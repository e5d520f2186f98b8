// Something that finishes later, which a routine can wait for.
#pragma once

namespace jr {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool isDone() const = 0;
};

}  // namespace jr
