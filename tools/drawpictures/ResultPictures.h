// The pictures of the result, translation and home pages that are drawn from plain shapes:
// speakers and their animations, stars, fold switches, round buttons and their glyphs, tabs,
// help icons and the offline enter button.
#pragma once

void drawResultPictures();
