// Writes an Office Open XML presentation of pictures: one slide per picture,
// the picture (PNG bytes) filling its slide. A presentation has one slide
// size: that of the first picture; a picture of another shape is fitted
// into the slide at its own proportions and centred. With the master,
// layout and theme a presentation program needs. Plain C++; knows nothing
// of reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TvbkPptxSlide {
    std::string Png;           // the picture's file bytes
    std::int64_t WidthEmu = 0;   // the picture's size, 914400 per inch
    std::int64_t HeightEmu = 0;
};

// EPackageError when the file cannot be written or a slide has no size.
void vbkWritePptx(const std::string& FileName, const std::vector<TvbkPptxSlide>& Slides);
