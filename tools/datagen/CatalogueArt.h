// The catalogue's demo pictures: the "window" file's fourteen and a JPEG scene.
#ifndef CORTEX_TOOLS_DATAGEN_CATALOGUEART_H
#define CORTEX_TOOLS_DATAGEN_CATALOGUEART_H

#include <string>

//! Picture i (0..13) of the "window" file, in the file's order, as PNG bytes.
std::string CatalogueWindowImage(int i);
//! A landscape scene in that sky colour as JPEG bytes; empty when it cannot be made.
std::string DemoJpegScene(int w, int h, const unsigned char colour[3]);

#endif
