/*
 * Runs one application object and returns its result as the exit code.
 */
#include "App/CZanSCApp.h"

int main(int argc, char** argv) {
    ZanLib::CZanSCApp application;
    return application.Run(argc, argv);
}
