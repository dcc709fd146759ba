// The result records of the three engines' passes: linear bars, rectangular boards and
// true-shape sheets.
#pragma once
#include "data/results_linear.h"
#include "data/results_rectangular.h"
#include "data/results_true_shape.h"
