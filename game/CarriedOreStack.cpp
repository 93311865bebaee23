/*
 * Rebuilds the stack's look each frame from the counts that CurrencyController holds. OnUpdate
 * gathers the counts, StackedKinds flattens them into one kind per piece, and the pieces are then
 * shown, coloured or hidden by their position in that list. No earlier state is kept, so a changed
 * count shows at the next update.
 */
#include "game/CarriedOreStack.h"

#include "game/Currency.h"
#include "game/GameData.h"
#include "platform/scene/SceneObject.h"

void CarriedOreStack::Reflect(platform::TypeBuilder<CarriedOreStack>& type) {
    type.Field("_pieces", &CarriedOreStack::_pieces).Field("_colours", &CarriedOreStack::_colours);
}

VELM_DEFINE_TYPE(CarriedOreStack, "CarriedOreStack")

std::vector<int> StackedKinds(const std::vector<int>& carried, int pieceCount) {
    std::vector<int> kinds;
    // Carried counts {0, 2, 1} with four pieces give {1, 1, 2}; with two pieces the size test cuts
    // the list to {1, 1}.
    for (std::size_t kind = 0; kind < carried.size(); ++kind)
        for (int n = 0; n < carried[kind] && static_cast<int>(kinds.size()) < pieceCount; ++n)
            kinds.push_back(static_cast<int>(kind));
    return kinds;
}

void CarriedOreStack::OnUpdate() {
    const CurrencyController* currency = CurrencyController::instance.get();
    if (currency == nullptr) return;
    std::vector<int> carried(static_cast<std::size_t>(GameData::NUM_ROCK_TYPES), 0);
    for (std::size_t kind = 0; kind < carried.size(); ++kind)
        carried[kind] = currency->GetNumCarriedRocks(static_cast<RockType>(kind));
    const std::vector<int> kinds = StackedKinds(carried, static_cast<int>(_pieces.size()));
    for (std::size_t i = 0; i < _pieces.size(); ++i) {
        platform::ShapeRenderer* piece = _pieces[i].get();
        if (piece == nullptr) continue;
        // A piece beyond the end of the list has no ore to show and is hidden.
        const bool shown = i < kinds.size();
        if (piece->sceneObject().activeSelf() != shown) piece->sceneObject().SetActive(shown);
        if (shown) {
            const auto kind = static_cast<std::size_t>(kinds[i]);
            if (kind < _colours.size()) piece->color = _colours[kind];
        }
    }
}
