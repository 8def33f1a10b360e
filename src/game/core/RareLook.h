#pragma once
// A model that can be drawn as a gold or rainbow specimen (a plant's look, which the farm owns). The
// inventory dresses the harvest held in the hand through it without knowing the farm.
namespace game {

class RareLook {
public:
    virtual void SetGold() = 0;
    virtual void SetRainbow() = 0;

protected:
    ~RareLook() = default;
};

}  // namespace game
