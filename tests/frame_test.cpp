#include <gtest/gtest.h>

#include "app/comandi/dispatcher.hpp"

TEST(Frame, Placeholder) { EXPECT_TRUE(true); }
