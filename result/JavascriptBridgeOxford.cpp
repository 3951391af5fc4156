#include "result/JavascriptBridgeOxford.h"

void JavascriptBridgeOxford::click_backToHome() {
    emit backToHome();
}
