/*
 * Declares Low, which takes no arguments and returns an int.
 */
#pragma once
int Low();
