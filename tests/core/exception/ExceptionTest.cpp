#include "core/exception/Exceptions.h"

#include <gtest/gtest.h>

TEST(Smoke, Builds) { SUCCEED(); }
