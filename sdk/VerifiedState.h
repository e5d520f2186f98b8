// The player's stored verification state, kept as an integer under "IsVerified5".
#pragma once

namespace jr {

enum class VerifiedState { NotVerified = 0, Underage = 1, Adult = 2 };

}  // namespace jr
