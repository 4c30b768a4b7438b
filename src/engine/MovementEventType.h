#pragma once
// What an armature's animation tells its listener: a run began, a run ended and the animation
// stopped, or a looping run ended and the next one begins.

namespace engine {

enum class MovementEventType { Start, Complete, LoopComplete };

}  // namespace engine
