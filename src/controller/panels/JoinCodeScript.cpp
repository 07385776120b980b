/*
 * Shows the address to join as text and as a QR code, both filled anew each time the object is
 * enabled. Without an address the object switches itself off instead.
 */
#include "controller/panels/JoinCodeScript.h"

#include "engine/ui/Label.h"
#include "service/PhoneService.h"
#include "service/QrCode.h"

namespace palisk {
namespace {

/// Draws the modules as quads, which stay sharp at any size.
class QrGraphic : public Graphic {
public:
    std::optional<QrCode> code;

    void BuildMesh(const PaintContext& context, UiMesh& mesh) override {
        if (!code) return;
        const Rect& area = context.area;
        const float side = area.width / float(code->Size());
        // The white ground goes first, so that only the dark modules need quads of their own.
        mesh.AddQuad(area, {}, kWhite);
        for (int y = 0; y < code->Size(); ++y) {
            for (int x = 0; x < code->Size(); ++x) {
                if (!code->IsDark(x, y)) continue;
                // Row 0 belongs at the top while y grows upwards: with 21 modules over an area
                // from 0 to 210, side is 10 and row 0 starts at 200.
                mesh.AddQuad({area.x + side * float(x), area.Max().y - side * float(y + 1), side, side}, {}, kBlack);
            }
        }
    }
};

}  // namespace

REGISTER_CLASS(JoinCodeScript, Component);

void JoinCodeScript::OnEnable() {
    const PhoneService& service = PhoneService::Get();
    const std::string address = service.JoinAddress();
    if (address.empty()) return Object()->SetActive(false);
    Object()->Require("Address")->GetComponent<Label>()->text = address;
    Object()->Require("Code")->GetOrAddComponent<QrGraphic>()->code.emplace(service.ScanAddress());
}

}  // namespace palisk
