#pragma once
// Interface pictures are the content's sprites (an image by name); this header is kept so widget
// code can name it from here.
#include "engine/assets/Sprite.h"
