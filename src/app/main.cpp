/*
 * Hands the command line to the application and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return game::App::Run(argc, argv); }
