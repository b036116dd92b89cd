/*
 * Draws a banner as a full-width bar on one edge of its canvas and reports the space it covers.
 * Place picks the edge, SetContent the text and the starting height, Fold the low height; all
 * three end in ApplyHeight, which lays out the bar from _atTop and _expanded. LateUpdate turns the
 * same height into a BannerSpace claim.
 */
#include "services/TestBannerStrip.h"

#include "engine/content/Registry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/BannerSpace.h"

void TestBannerStrip::Describe(engine::ClassBuilder<TestBannerStrip>& c) {
    c.Field("_label", &TestBannerStrip::_label)
        .Field("_body", &TestBannerStrip::_body)
        .Field("_foldButton", &TestBannerStrip::_foldButton);
}

void TestBannerStrip::Awake() {
    engine::Ref<TestBannerStrip> self(this);
    if (auto* body = _body.Get())
        _bodyListener = body->AddListener([self] {
            if (self && self->_onClick) self->_onClick();
        });
    if (auto* fold = _foldButton.Get())
        _foldListener = fold->AddListener([self] {
            if (self) self->Fold();
        });
}

// Every frame, so a fold, a move to the top or a new screen size is followed at once.
void TestBannerStrip::LateUpdate() {
    const engine::Canvas* canvas = engine::Canvas::RootCanvasOf(GetNode());
    // Height is in canvas units, so it is scaled first: a 110 strip at scale factor 2 claims 220.
    // A strip at the top, or one without a canvas, claims 0.
    BannerSpace::Claim(this, !_atTop && canvas ? Height() * canvas->ScaleFactor() : 0);
}

void TestBannerStrip::OnDisable() { BannerSpace::Release(this); }

void TestBannerStrip::OnDestroy() {
    BannerSpace::Release(this);
    if (auto* body = _body.Get()) body->RemoveListener(_bodyListener);
    if (auto* fold = _foldButton.Get()) fold->RemoveListener(_foldListener);
}

float TestBannerStrip::Height() const { return _expanded ? EXPANDED_HEIGHT : STRIP_HEIGHT; }

void TestBannerStrip::Place(bool atTop) {
    _atTop = atTop;
    ApplyHeight();
}

void TestBannerStrip::SetContent(const std::string& text, bool collapsible) {
    if (auto* label = _label.Get()) label->SetText(text);
    // Each new collapsible ad opens tall again, even if the one before it was folded.
    _expanded = collapsible;
    ApplyHeight();
}

void TestBannerStrip::Fold() {
    _expanded = false;
    ApplyHeight();
}

void TestBannerStrip::ApplyHeight() {
    if (auto* fold = _foldButton.Get()) fold->GetNode().SetActive(_expanded);
    auto* rect = GetNode().GetComponent<engine::RectTransform>();
    if (!rect) return;
    // Anchors and pivot share the edge, so the bar grows inward from it; a width delta of 0
    // between anchors 0 and 1 spans the canvas.
    const float edge = _atTop ? 1.0f : 0.0f;
    rect->SetAnchors({0, edge}, {1, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetSizeDelta({0, Height()});
    rect->SetAnchoredPosition({0, 0});
}
