/*
 * Prints a ray's origin and its stored direction as labelled text.
 */
#include "platform/math/Ray.h"

#include <ostream>

namespace platform {

std::ostream& operator<<(std::ostream& out, const Ray& ray) {
    return out << "Origin: " << ray.origin() << ", Dir: " << ray.direction();
}

}  // namespace platform
