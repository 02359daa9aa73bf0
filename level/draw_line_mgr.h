#pragma once
// The manager of the draw-line mode. The mode's flow lives in GameMgr and the draw-line panel;
// this singleton holds no state and has no operations of its own.

#include "foundation/base_mgr.h"

namespace lumatoy {

class DrawLineMgr : public BaseMgr<DrawLineMgr> {
  LUMATOY_COMPONENT(DrawLineMgr)
};

}  // namespace lumatoy
