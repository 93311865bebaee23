/*
 * Keeps a shared list of enabled canvases, fits the root ones to the screen and paints their
 * elements. OnEnable and OnDisable maintain the list, and RootCanvases filters and sorts it anew
 * for each layout or paint pass. UpdateLayout places the canvas object and hands its area to the
 * child elements; painting then walks the same tree with a PaintVisitor. Scale and layout are
 * cached per canvas together with the inputs they came from, so a change of input is what renews
 * them.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/core/StaticReset.h"
#include "platform/device/Screen.h"
#include "platform/math/Mathf.h"
#include "platform/math/SameBits.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiPainter.h"

namespace platform {

namespace {

// Enabled canvases, so painting and input need not search the whole world each frame.
std::vector<Ref<Canvas>>& Enabled() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
std::int64_t& NextSequence() {
    static std::int64_t sequence = 0;
    return sequence;
}
// The constant exists to make the registration run during static initialisation. List and counter
// are reset together.
[[maybe_unused]] const bool resetRegistered = StaticReset::Register([] {
    Enabled().clear();
    NextSequence() = 0;
});

class PaintVisitor final : public detail::CanvasVisitor {
  public:
    explicit PaintVisitor(UiPainter& painter) : painter_(painter) {}
    void PushClip(const Rect& screenRect) override { painter_.PushClipRect(screenRect); }
    void PopClip() override { painter_.PopClipRect(); }
    void Visit(SceneObject& element, const Rect& screenRect) override {
        // An object may carry several graphics; each live and enabled one paints into the same
        // rectangle, in component order.
        for (std::size_t i = 0; i < element.components().size(); ++i) {
            const Graphic* graphic = ComponentAs<Graphic>(element.components()[i].get());
            if (graphic != nullptr && graphic->IsAlive() && graphic->enabled())
                graphic->Paint(painter_, screenRect);
        }
    }

  private:
    UiPainter& painter_;
};

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& type) {
    type.Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("referenceResolution", &Canvas::referenceResolution_)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_);
}

VELM_DEFINE_TYPE(Canvas, "Velm.Canvas")

bool Canvas::isRootCanvas() const {
    // Starts at the parent so that the canvas does not find itself. Whether the canvas above is
    // enabled is not asked here.
    for (const SceneObject* o = sceneObject().parent(); o != nullptr; o = o->parent())
        if (o->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (!isRootCanvas()) return 1.0f;
    auto width = static_cast<float>(Screen::width());
    auto height = static_cast<float>(Screen::height());
    // Layout asks for it with every rectangle it works out; the logarithms are done once per
    // change of the screen or of the canvas's settings.
    const std::array<float, 5> inputs{width, height, referenceResolution_.x, referenceResolution_.y,
                                      matchWidthOrHeight_};
    // Comparing bits lets a NaN input match itself; with a float comparison the cache would miss
    // on each call. Zero and minus zero count as different, which costs just one more calculation.
    if (scaled_ && std::bit_cast<std::array<std::uint32_t, 5>>(scaled_->inputs) ==
                       std::bit_cast<std::array<std::uint32_t, 5>>(inputs))
        return scaled_->scale;
    scaled_ = Scaled{inputs, ScaleFor(inputs)};
    return scaled_->scale;
}

float Canvas::ScaleFor(const std::array<float, 5>& inputs) {
    const auto [width, height, referenceWidth, referenceHeight, match] = inputs;
    // Written as a negated "greater than" so that NaN also ends here, as does the default zero
    // reference resolution.
    if (!(referenceWidth > 0.0f && referenceHeight > 0.0f && width > 0.0f && height > 0.0f)) return 1.0f;
    float logWidth = std::log2(width / referenceWidth);
    float logHeight = std::log2(height / referenceHeight);
    // Blending logarithms gives a geometric mean: a 1920x1080 screen with a 960x1080 reference has
    // logs 1 and 0, so a match of 0.5 gives 2^0.5, about 1.41.
    float scale = std::exp2(Mathf::Lerp(logWidth, logHeight, match));
    // Keeps size() from dividing by zero, NaN or infinity when extreme settings overflow.
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

Vector2 Canvas::size() const {
    float scale = scaleFactor();
    return Vector2(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
}

// Whether an element's canvas is the root changes with canvases made and removed.
Canvas::Canvas() {
    RectTransform::NoteLayoutChange();
}
Canvas::~Canvas() {
    RectTransform::NoteLayoutChange();
}

void Canvas::OnEnable() {
    // A canvas enabled again takes a higher number and so moves behind the others of its sorting
    // order in the list, painting over them.
    enableSequence_ = ++NextSequence();
    Enabled().emplace_back(this);
}

void Canvas::OnDisable() {
    auto& canvases = Enabled();
    Ref<Canvas> self(this);
    // Entries whose canvas is gone are dropped in the same pass.
    canvases.erase(std::remove_if(canvases.begin(), canvases.end(),
                                  [&](const Ref<Canvas>& c) { return c == self || !c; }),
                   canvases.end());
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& ref : Enabled()) {
        Canvas* canvas = ref.get();
        // Being a root depends on the current parents, so it is asked here instead of being stored
        // with the list.
        if (canvas != nullptr && canvas->isActiveAndEnabled() && !canvas->sceneObject().destroying() &&
            canvas->isRootCanvas())
            roots.push_back(canvas);
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSequence_ < b->enableSequence_;
    });
    return roots;
}

void Canvas::UpdateLayout() {
    Transform& t = transform();
    float scale = scaleFactor();
    const Vector3 scaled(scale, scale, scale);
    // A root canvas may still sit under a plain object. Position and rotation are then set in
    // world space, which cancels what the parents add.
    if (t.parent() != nullptr) {
        t.position(Vector3::zero);
        t.rotation(Quaternion::identity);
        t.localScale(scaled);
    } else {
        // Set only when they differ: a set takes a new change stamp for the canvas and so for
        // every element on it, and the elements' cached screen places would be worked out anew.
        if (!SameBits(t.localPosition(), Vector3::zero)) t.localPosition(Vector3::zero);
        if (!SameBits(t.localRotation(), Quaternion::identity)) t.localRotation(Quaternion::identity);
        if (!SameBits(t.localScale(), scaled)) t.localScale(scaled);
    }
    const Vector2 area = size();
    // Read before the elements are synced: if the version moves on during the sync, it differs
    // from the stored one and the next call lays out again.
    const std::uint64_t version = RectTransform::layoutVersion();
    if (laidOut_ && laidOut_->size.x == area.x && laidOut_->size.y == area.y && laidOut_->version == version)
        return;
    laidOut_ = LaidOut{area, version};
    const Rect rect(0.0f, 0.0f, area.x, area.y);
    // Only direct children are started here, with the canvas area as their parent rectangle; a
    // child without a RectTransform is passed over.
    for (const auto& child : sceneObject().children())
        if (const RectTransform* element = child->GetComponent<RectTransform>(); element != nullptr)
            element->SyncTree(rect);
}

void Canvas::UpdateLayoutAll() {
    for (Canvas* canvas : RootCanvases())
        canvas->UpdateLayout();
}

void Canvas::PaintAll(UiPainter& painter) {
    // Fetched once so that layout and painting cover the same roots in the same order.
    std::vector<Canvas*> roots = RootCanvases();
    for (Canvas* canvas : roots)
        canvas->UpdateLayout();
    // One visitor can serve all canvases because each walk pops the clips it pushed.
    PaintVisitor visitor(painter);
    for (Canvas* canvas : roots)
        detail::WalkCanvas(*canvas, visitor);
}

}  // namespace platform
