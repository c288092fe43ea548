// As the imported target defines it.
#define GTEST_HAS_PTHREAD 1

#include "precompiled_game.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
