// The side of a relation's pairs that a projection keeps.
#pragma once

enum class ProjectionSide { Left, Right };
