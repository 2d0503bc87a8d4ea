// Sells one kind of booster for gold, in packs of one, three and nine.
#pragma once

#include "config/shop_tables.h"
#include "framework/ui/ui_window_base.h"

namespace mirvo {

class Image;
class Text;

class BuyPropWindow final : public UIWindowBase {
 public:
  /// Opens the window for a booster.
  static void Offer(int id);

  void InitBuyProp(int id);
  void Describe(Schema& schema) override;

 private:
  void BuyProp1() { Buy(1, ConfigBuyPropType::Price1); }
  void BuyProp3() { Buy(3, ConfigBuyPropType::Price3); }
  void BuyProp9() { Buy(9, ConfigBuyPropType::Price9); }
  void Buy(int count, ConfigBuyPropType priceColumn);

  int propID = 1;
  Ref<Image> propIcon;
  std::vector<Ref<Image>> packIcons;
  Ref<Text> propText1, propText2, propText3, BuyProp_propinfo;
};

}  // namespace mirvo
