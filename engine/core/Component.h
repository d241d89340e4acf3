#pragma once
// Components: see Object.h for the lifecycle; the typed helpers that need the
// engine come with Engine.h.
#include "engine/core/Engine.h"
