/*
 * Tints the throw button every frame by the TNT carried: armed colour from one charge up, empty
 * colour at none. Without a currency controller or an image the colour stays as it was.
 */
#include "game/TntButtonShade.h"

#include "game/Currency.h"

void TntButtonShade::Reflect(platform::TypeBuilder<TntButtonShade>& type) {
    type.Field("_face", &TntButtonShade::_face)
        .Field("_armedColour", &TntButtonShade::_armedColour)
        .Field("_emptyColour", &TntButtonShade::_emptyColour);
}

VELM_DEFINE_TYPE(TntButtonShade, "TntButtonShade")

void TntButtonShade::OnUpdate() {
    const CurrencyController* currency = CurrencyController::instance.get();
    platform::Image* face = _face.get();
    if (currency == nullptr || face == nullptr) return;
    face->color(currency->ReturnCurrentTnt() > 0 ? _armedColour : _emptyColour);
}
