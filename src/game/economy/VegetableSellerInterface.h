#pragma once
// Marks the sale page; the page's buttons are wired by the vegetable seller.
#include <boost/describe/class.hpp>

#include "engine/core/Component.h"

namespace game {

class VegetableSellerInterface : public eng::Component {
public:
    BOOST_DESCRIBE_CLASS(VegetableSellerInterface, (eng::Component), (), (), ())
};

}  // namespace game
