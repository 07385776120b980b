#pragma once

#include "engine/ui/TextLayout.h"

namespace palisk {

/// Plain UTF-8 text, safe for names that players type. It never leaves its rectangle: see TextStyle::minSize.
class Label : public Graphic {
public:
    std::string text;
    Typeface face = Typeface::Text;
    float size = 32;
    float minSize = 28;
    Align align = Align::Center;
    bool wrap = false;
    bool capitals = false;
    float spacing = 0;
    float lineHeight = 1.3f;
    float shadow = 0;                // units that a shadow falls below the text
    float outline = 0;               // units
    Color edgeColor{0, 0, 0, 0.6f};  // of both

    /// Brought up to date first. Glyphs that the caller moves stay moved until the text is set anew.
    TextLayout& Layout() { return LayoutIn(UiRect::AreaOf(*Object())); }

    void BuildMesh(const PaintContext& context, UiMesh& mesh) override;

protected:
    virtual bool ReadsMarkup() const { return false; }
    virtual void OnLaidOut() {}

private:
    TextLayout& LayoutIn(const Rect& area);

    TextLayout layout;
    std::string laidText;
    TextStyle laidStyle;
    Rect laidArea;
};

/// A label that reads <b> and <color=#RRGGBB> marks and tells when its characters have been set anew.
class RichLabel : public Label {
public:
    static inline Event<Ref<RichLabel>> OnTextChanged;

private:
    bool ReadsMarkup() const override { return true; }
    void OnLaidOut() override { OnTextChanged(this); }
};

}  // namespace palisk
