#pragma once
// Implemented by components of pooled objects that must reset themselves when the pool hands
// them out again or takes them back.

namespace lumatoy {

class IPool {
 public:
  virtual ~IPool() = default;
  /// Just before the pool hands the object out.
  virtual void BeforeGetObject() = 0;
  /// Just before the pool hides the object again.
  virtual void BeforeHideObject() = 0;
};

}  // namespace lumatoy
