#pragma once
// Every global of the libraries the test program links back to its start-up value. Each test program
// runs it before each test; its body is written by the build from what the program links.
namespace test {

void ResetAllGlobals();

}  // namespace test
