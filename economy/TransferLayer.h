#pragma once

#include "ui/CommonLayer.h"

// The data transfer screen; the page is not kept.
// This first form shows a caption with the screen's name and arguments in place of its content;
// it is 640 wide and as high as its rows, and the main scene fits it into the scroll view.
class TransferLayer : public CommonLayer {
public:
    static TransferLayer* create(int page);

protected:
    TransferLayer() = default;

private:
    bool initScreen(int page);
};
