#pragma once
// The browser build links WebGL2 directly: the desktop's GL loader header stands for the ES 3 one.
#include <GLES3/gl3.h>
