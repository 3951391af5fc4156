#pragma once

// The place of one sentence in a pane's plain text.
struct ParaInfo {
    int start = 0;
    int end = 0;
    int index = 0;
};
