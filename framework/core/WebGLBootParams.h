#pragma once
// Start-up object that reads the boot parameters a web build's host page hands over. On every
// other target there are none to read, and it finishes at once.

#include <string>

#include "framework/core/InitialisationObject.h"

class WebGLBootParams : public InitialisationObject {
    VELM_OBJECT(WebGLBootParams, InitialisationObject)

  public:
    static constexpr const char* LOG_TAG = "[WebGLBootParams] ";
    // The host page's script function that supplies the boot parameter string.
    static constexpr const char* DEFAULT_JAVASCRIPT_GET_BOOT_PARAMS = "GetBootParams";
    static constexpr const char* DEFAULT_EDITOR_BOOT_PARAMS = "lang=EN";

    // The boot parameter string used when there is no host page.
    std::string _editorBootParams = DEFAULT_EDITOR_BOOT_PARAMS;

    void OnAwake() override;

  protected:
    void startInitialising() override;
};
