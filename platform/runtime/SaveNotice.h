#pragma once
// Tells the player on screen, for as long as it lasts, that progress is not being saved (the
// preferences store's writes fail: a full disk, a locked database), so that nobody plays on
// believing it is kept. Drawn in the immediate-mode GUI pass, so only where a window draws it.

#include <string>

#include "platform/core/Delegate.h"

namespace platform {

class SaveNotice {
  public:
    static constexpr const char* PREFIX = "Progress cannot be saved: ";

    SaveNotice();
    ~SaveNotice();
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // What the notice says now; "" while everything is saved.
    static std::string Text();

  private:
    void Draw();
    Delegate<void()> draw_;
};

}  // namespace platform
