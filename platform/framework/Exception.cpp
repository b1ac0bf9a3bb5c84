#include "Exception.h"

void ThrowResourceException() {
    throw CResourceException();
}
