#pragma once
// Hands out 0, 1, 2, ... until reset.

namespace VelmEngine {

class SimpleIntegerIdGenerator {
  public:
    int _pNew() { return _next++; }
    void Reset() { _next = 0; }

  private:
    int _next = 0;
};

}  // namespace VelmEngine
