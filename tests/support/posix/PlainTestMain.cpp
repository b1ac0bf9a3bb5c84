// The main of the native test programs that have no screen of ours to name: the
// settings store's, the system palette's and the X pixel formats' tests.
#include "RunTests.h"

int main(int argc, char** argv) {
    return testsupport::RunAllTests(argc, argv);
}
