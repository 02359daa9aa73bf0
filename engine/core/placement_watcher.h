#pragma once
// Something that mirrors an object's placement elsewhere (a physics shape, say) and would rather
// hear when it may have changed than compare it every step. A watcher is told of every change of
// its transform's placement fields, of any ancestor's, and of a new parent; transforms without
// watchers at or below them pay one compare per change.
//
// The calls come from inside the setters: a watcher only takes note (marks itself dirty) and
// must not change the hierarchy or any placement from them.

namespace engine {

class Transform;

class PlacementWatcher {
 public:
  PlacementWatcher(const PlacementWatcher&) = delete;
  PlacementWatcher& operator=(const PlacementWatcher&) = delete;

  /// The watched object's world placement may have changed.
  virtual void OnPlacementChanged() = 0;
  /// The watched object's layer changed.
  virtual void OnLayerChanged() {}

  /// The transform this watcher is registered with, or null.
  Transform* watched() const { return m_Watched; }

 protected:
  PlacementWatcher() = default;
  ~PlacementWatcher() = default;

 private:
  friend class Transform;
  PlacementWatcher* m_NextWatcher = nullptr;
  Transform* m_Watched = nullptr;
};

}  // namespace engine
