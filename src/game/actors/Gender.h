/*
 * A plain scoped enum whose enumerators Boost.Describe can list by name.
 */
#pragma once
#include <boost/describe/enum.hpp>

namespace game {

BOOST_DEFINE_ENUM_CLASS(Gender, None, Man, Women)

}  // namespace game
