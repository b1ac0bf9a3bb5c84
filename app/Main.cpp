// The one application object of the program, made before the framework starts.
#include "SaverApp.h"

CSaverApp g_app;
