/*
 * Names a state through a switch without a default; values outside the enum drop to the final
 * "UNKNOWN".
 */
#include "framework/core/InitialisationState.h"

const char* ToString(InitialisationState state) {
    switch (state) {
        case InitialisationState::WAITING_TO_START:
            return "WAITING_TO_START";
        case InitialisationState::INITIALISING:
            return "INITIALISING";
        case InitialisationState::FINISHED:
            return "FINISHED";
    }
    return "UNKNOWN";
}
