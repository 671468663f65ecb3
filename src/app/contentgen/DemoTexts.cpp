/*
 * Holds the demo texts as one table, a list of key and text pairs for each language code. The
 * table is built inside DemoLanguages on the first call, and later calls return the same one. All
 * four languages list the same sixteen keys in the same order, so a new key belongs in every
 * block. The texts are UTF-8, with umlauts, Cyrillic and Spanish punctuation written directly in
 * the literals.
 */
#include "app/contentgen/DemoTexts.h"

namespace town::contentgen {

// clang-format off
const std::vector<DemoLanguage>& DemoLanguages() {
    // A function-local static is initialised once, even if several threads make the first call
    // together. The codes, keys and texts are views of string literals, which last for the whole
    // program; a string built at run time would leave a dangling view here. The {0} places must be
    // kept in translation: the recipe, film and purchase texts each have one. The platform names
    // are worded to fit the purchase text, as in "Käufe laufen über {0}." with "den App-Laden".
    // Nothing here rejects a key listed twice.
    static const std::vector<DemoLanguage> languages = {
        {"EN", {
            {"!!RECIPE", "Recipe"},
            {"!!RECIPE_UNLOCKED_TITLE", "New recipe!"},
            {"!!RECIPE_UNLOCKED_DIALOG", "You can now make {0}."},
            {"!!MOVIE_UNLOCKED_TITLE", "New film!"},
            {"!!MOVIE_UNLOCKED_DIALOG", "You found the film {0}."},
            {"!!TASK_LEVEL", "Level"},
            {"!!IAP_OFFLINE_TITLE", "No connection"},
            {"!!IAP_OFFLINE_TEXT", "Purchases need a network connection."},
            {"!!PURCHASE_WARNING_TITLE", "Purchase"},
            {"!!PURCHASE_WARNING_TEXT", "Purchases are made through {0}."},
            {"!!PURCHASE_WARNING_OK", "OK"},
            {"!!PREFAB_OK", "OK"},
            {"!!PLATFORM_GOOGLE", "the app store"},
            {"!!PLATFORM_AMAZON", "the other store"},
            {"!!PRIVACY_POLICY_POPUP_TITLE", "Privacy"},
            {"!!PRIVACY_POLICY_POPUP_TEXT", "Read how we keep your data safe & private."},
        }},
        {"DE", {
            {"!!RECIPE", "Rezept"},
            {"!!RECIPE_UNLOCKED_TITLE", "Neues Rezept!"},
            {"!!RECIPE_UNLOCKED_DIALOG", "Du kannst jetzt {0} herstellen."},
            {"!!MOVIE_UNLOCKED_TITLE", "Neuer Film!"},
            {"!!MOVIE_UNLOCKED_DIALOG", "Du hast den Film {0} gefunden."},
            {"!!TASK_LEVEL", "Stufe"},
            {"!!IAP_OFFLINE_TITLE", "Keine Verbindung"},
            {"!!IAP_OFFLINE_TEXT", "Käufe brauchen eine Netzverbindung."},
            {"!!PURCHASE_WARNING_TITLE", "Kauf"},
            {"!!PURCHASE_WARNING_TEXT", "Käufe laufen über {0}."},
            {"!!PURCHASE_WARNING_OK", "OK"},
            {"!!PREFAB_OK", "OK"},
            {"!!PLATFORM_GOOGLE", "den App-Laden"},
            {"!!PLATFORM_AMAZON", "den anderen Laden"},
            {"!!PRIVACY_POLICY_POPUP_TITLE", "Datenschutz"},
            {"!!PRIVACY_POLICY_POPUP_TEXT", "Lies, wie wir deine Daten schützen & für uns behalten."},
        }},
        {"RU", {
            {"!!RECIPE", "Рецепт"},
            {"!!RECIPE_UNLOCKED_TITLE", "Новый рецепт!"},
            {"!!RECIPE_UNLOCKED_DIALOG", "Теперь можно сделать {0}."},
            {"!!MOVIE_UNLOCKED_TITLE", "Новый фильм!"},
            {"!!MOVIE_UNLOCKED_DIALOG", "Вы нашли фильм {0}."},
            {"!!TASK_LEVEL", "Уровень"},
            {"!!IAP_OFFLINE_TITLE", "Нет связи"},
            {"!!IAP_OFFLINE_TEXT", "Для покупок нужна сеть."},
            {"!!PURCHASE_WARNING_TITLE", "Покупка"},
            {"!!PURCHASE_WARNING_TEXT", "Покупки идут через {0}."},
            {"!!PURCHASE_WARNING_OK", "ОК"},
            {"!!PREFAB_OK", "ОК"},
            {"!!PLATFORM_GOOGLE", "магазин приложений"},
            {"!!PLATFORM_AMAZON", "другой магазин"},
            {"!!PRIVACY_POLICY_POPUP_TITLE", "Конфиденциальность"},
            {"!!PRIVACY_POLICY_POPUP_TEXT", "Узнайте, как мы бережём ваши данные."},
        }},
        {"LatAm", {
            {"!!RECIPE", "Receta"},
            {"!!RECIPE_UNLOCKED_TITLE", "¡Nueva receta!"},
            {"!!RECIPE_UNLOCKED_DIALOG", "Ahora puedes hacer {0}."},
            {"!!MOVIE_UNLOCKED_TITLE", "¡Nueva película!"},
            {"!!MOVIE_UNLOCKED_DIALOG", "Encontraste la película {0}."},
            {"!!TASK_LEVEL", "Nivel"},
            {"!!IAP_OFFLINE_TITLE", "Sin conexión"},
            {"!!IAP_OFFLINE_TEXT", "Las compras necesitan una red."},
            {"!!PURCHASE_WARNING_TITLE", "Compra"},
            {"!!PURCHASE_WARNING_TEXT", "Las compras se hacen con {0}."},
            {"!!PURCHASE_WARNING_OK", "OK"},
            {"!!PREFAB_OK", "OK"},
            {"!!PLATFORM_GOOGLE", "la tienda de apps"},
            {"!!PLATFORM_AMAZON", "la otra tienda"},
            {"!!PRIVACY_POLICY_POPUP_TITLE", "Privacidad"},
            {"!!PRIVACY_POLICY_POPUP_TEXT", "¿Cómo cuidamos tus datos? Léelo aquí."},
        }},
    };
    // Returned by const reference, so callers share the one table without copying it and may keep
    // references to it after the call.
    return languages;
}
// clang-format on

}  // namespace town::contentgen
