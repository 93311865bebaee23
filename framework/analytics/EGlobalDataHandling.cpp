/*
 * Maps each handling mode to its enumerator name; a value outside the three, such as a cast 7,
 * yields "UNKNOWN".
 */
#include "framework/analytics/EGlobalDataHandling.h"

namespace VelmEngine::Analytics {

const char* ToString(EGlobalDataHandling handling) {
    switch (handling) {
        case EGlobalDataHandling::NONE:
            return "NONE";
        case EGlobalDataHandling::SET_ONE:
            return "SET_ONE";
        case EGlobalDataHandling::SET_ALL:
            return "SET_ALL";
    }
    return "UNKNOWN";
}

}  // namespace VelmEngine::Analytics
