#pragma once
#include <gtest/gtest.h>

#include "support/RunsThreads.h"

// The fixture of the tests that run the bundled game server on a thread.
class ServerThreadTest : public ::testing::Test, protected RunsThreads {};
