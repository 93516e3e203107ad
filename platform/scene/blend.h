#pragma once

// How a drawn picture mixes with what lies below: a source and a destination factor, with the values
// the GL gives them.
namespace plat::scene {

constexpr unsigned kBlendZero = 0;
constexpr unsigned kBlendOne = 1;
constexpr unsigned kBlendSrcColor = 0x0300;
constexpr unsigned kBlendOneMinusSrcColor = 0x0301;
constexpr unsigned kBlendSrcAlpha = 0x0302;
constexpr unsigned kBlendOneMinusSrcAlpha = 0x0303;
constexpr unsigned kBlendDstAlpha = 0x0304;
constexpr unsigned kBlendOneMinusDstAlpha = 0x0305;
constexpr unsigned kBlendDstColor = 0x0306;
constexpr unsigned kBlendOneMinusDstColor = 0x0307;

struct BlendFunc {
    unsigned src = kBlendOne;
    unsigned dst = kBlendOneMinusSrcAlpha;
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    static const BlendFunc ALPHA_PREMULTIPLIED;     // one, one minus source alpha
    static const BlendFunc ALPHA_NON_PREMULTIPLIED; // source alpha, one minus source alpha
    static const BlendFunc ADDITIVE;                // source alpha, one
    static const BlendFunc DISABLE;                 // one, zero
};

} // namespace plat::scene
