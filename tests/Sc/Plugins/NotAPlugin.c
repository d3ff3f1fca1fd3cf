/* Exports only functions that alone do not make a plug-in. */
#include <stdbool.h>
__attribute__((visibility("default"))) bool GetProbeFileHeader(unsigned char* buffer, int* length, int index) {
    (void)buffer, (void)length, (void)index;
    return false;
}
