#pragma once
// Whether a query reports trigger volumes.
namespace eng {

enum class QueryTriggers {
    Ignore,   // solid colliders only (the default of rays)
    Collide,  // triggers too (the default of overlaps)
};

}  // namespace eng
