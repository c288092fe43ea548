// The engine headers that nearly every file of the game includes.

#include "precompiled.h"

#include "platform/audio/audio_source.h"
#include "platform/base/format.h"
#include "platform/scene/coroutines/task.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
