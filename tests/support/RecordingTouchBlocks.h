// A touch block service that hands the test each block and release instead of restricting the
// town.
#pragma once

#include <functional>
#include <utility>

#include "guidance/TouchBlockService.h"

namespace town::test {

class RecordingTouchBlocks : public TouchBlockService {
  public:
    explicit RecordingTouchBlocks(std::function<void(bool block)> noted)
        : noted_(std::move(noted)) {}

    void BlockAllTouches(bool block) override { noted_(block); }

  private:
    std::function<void(bool block)> noted_;
};

}  // namespace town::test
