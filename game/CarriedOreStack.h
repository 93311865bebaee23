#pragma once
// The ore the miner carries, shown on its back: one piece per ore carried, in the ore's colour,
// up to as many pieces as the stack has (more ore than that keeps the stack full). Pieces are
// filled kind by kind in the order of the ore kinds.

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/math/Color.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/scene/Component.h"

class CarriedOreStack : public platform::Component {
    VELM_OBJECT(CarriedOreStack, platform::Component)

  public:
    // Bottom first.
    std::vector<platform::Ref<platform::ShapeRenderer>> _pieces;
    // Indexed by ore kind (stone first).
    std::vector<platform::Color> _colours;

    void OnUpdate() override;
};

// The kind (index) shown by each of `pieceCount` pieces for these carried counts (indexed by
// kind): kinds in order, each as many times as carried, cut at `pieceCount`.
std::vector<int> StackedKinds(const std::vector<int>& carried, int pieceCount);
