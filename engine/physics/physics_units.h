#pragma once
// Units of the 2D physics. Positions, sizes and offsets are canvas units everywhere in the
// engine; Box2D works in metres, and velocities are metres per second.
//
// The game sets velocities directly as a speed factor times the fixed step (0.02 s), so the
// scale is fixed by the hero: moveSpeed 1500 gives 1500 * 0.02 = 30 m/s, and with 12 canvas
// units per metre that is 360 units/s, three 120-unit cells a second. Gravity is -60 m/s^2; the
// hero's gravity scale 3 makes it 180 m/s^2 (2160 units/s^2). A jumpPower of 3600 starts a
// jump at 72 m/s: the apex is 72^2 / (2 * 180) = 14.4 m = 172.8 units (0.4 s up), so the
// 110-unit hero clears one cell with room to spare and travels about 2.4 cells in the air.
// Box2D moves a body at most 2 m per step, so speeds top out at 100 m/s (1200 units/s):
// a long fall reaches it after about half a second at gravity scale 3.

namespace engine {

inline constexpr float kUnitsPerMetre = 12.0f;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;
/// World gravity in metres per second squared (a body's gravity scale multiplies it).
inline constexpr float kGravityY = -60.0f;
/// Solver iterations per step.
inline constexpr int kVelocityIterations = 8;
inline constexpr int kPositionIterations = 3;
/// Layers a collision matrix can hold (one bit each).
inline constexpr int kLayerCount = 32;

}  // namespace engine
