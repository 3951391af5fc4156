#pragma once

// The zoom factor of every result web view; line widths of the pages are divided by it.
inline double GetZoomFactor() {
    return 1.0;
}
