#pragma once

// The design tokens: colours, radii and durations shared by every screen.
// No colour or size literal belongs anywhere else.

#include <QColor>
#include <QString>

namespace tokens {

// Colours (ARGB).
inline constexpr QRgb kBrandBlue = 0xFF2196F3;
inline constexpr QRgb kSecondaryGrey = 0xFF677489;
inline constexpr QRgb kBorderGrey = 0xFFE2E8F0;
inline constexpr QRgb kTextStandard = 0xFF2A2A2A;
inline constexpr QRgb kTextOnSurface = 0xFF1B1B1B;
inline constexpr QRgb kDestructiveRed = 0xFFDB0000;
inline constexpr QRgb kNeutralGrey = 0xFF9E9E9E;
inline constexpr QRgb kWhite = 0xFFFFFFFF;

// Form fields, pickers and sheets.
inline constexpr QRgb kBrandBlueDeep = 0xFF2563EB; // bottom of the primary gradient
inline constexpr QRgb kAccentBlue = 0xFF1E9BE1; // back arrows, avatars, active status
inline constexpr QRgb kWarningOrange = 0xFFE65100; // validation errors, pending states
inline constexpr QRgb kSuccessGreen = 0xFF009056;
inline constexpr QRgb kErrorRed = 0xFFEF4444; // outlines of fields in error
inline constexpr QRgb kFieldBorder = 0xFFDFDFDF; // closed dropdown and phone boxes
inline constexpr QRgb kPanelBorder = 0xFFE5E7EB; // floating panels
inline constexpr QRgb kSurfaceMuted = 0xFFF8FAFC; // drawer search boxes
inline constexpr QRgb kSelectedRow = 0xFFEFF6FF;
inline constexpr QRgb kTextMuted = 0xFF666666;
inline constexpr QRgb kTextBody = 0xFF585858;
inline constexpr QRgb kChipBorder = 0xFFF0F3F7;
inline constexpr QRgb kDividerLight = 0xFFEEEEEE;
inline constexpr QRgb kAvatarFill = 0xFFE9F5FC;
inline constexpr QRgb kRoundIconFill = 0xFFECF5FA;
inline constexpr QRgb kPurple = 0xFF800080;
inline constexpr QRgb kCardBorder = 0xFFF5F5F5;

// A design length rounded to whole pixels.
inline int px(double v)
{
    return int(v < 0 ? v - 0.5 : v + 0.5);
}

inline QColor color(QRgb argb)
{
    return QColor::fromRgba(argb);
}

// Desktop list and table kit.
inline constexpr QRgb kAccentBlueDeep = 0xFF2563EB; // lower end of the primary gradient
inline constexpr QRgb kDangerRed = 0xFFEF4444; // deletion, errors, required marks
inline constexpr QRgb kCellText = 0xFF585858;
inline constexpr QRgb kPageEntryBorder = 0xFFDEE2E6;
inline constexpr QRgb kSelectionBand = 0xFFEFF6FF;
inline constexpr QRgb kSelectionBandBorder = 0xFFBFDBFE;
inline constexpr QRgb kSlateBorder = 0xFFCBD5E1;
inline constexpr QRgb kBadgeGrey = 0xFFF5F5F5;
inline constexpr QRgb kMenuBorder = 0xFFE5E7EB;
inline constexpr QRgb kDisabledText = 0xFF94A3B8;
inline constexpr QRgb kPositiveGreen = 0xFF22C55E; // success marks of the desktop kit and toasts
inline constexpr QRgb kTableHeaderFill = 0xFFF8FAFC;
inline constexpr QRgb kTableRowHover = 0xFFF5F9FF;
inline constexpr QRgb kFilterDrawerShadow = 0x14000000;
inline constexpr QRgb kEditDrawerShadow = 0x1F000000;
inline constexpr QRgb kAvatarPalette[8]
    = { 0xFF3B82F6, 0xFF8B5CF6, 0xFF22C55E, 0xFFF59E0B, 0xFFEF4444, 0xFF14B8A6, 0xFFEC4899, 0xFF2980B9 };
inline constexpr int kFieldRadius = 6;
inline constexpr int kCardRadius = 8;
inline constexpr int kDrawerSlideMs = 220;
inline constexpr double kDrawerBarrierOpacity = 0.32;
inline constexpr int kFilterDrawerWidth = 420;
inline constexpr int kEditDrawerWidth = 460;

// Display kit: logs, placeholders, switchers, charts.
inline constexpr QRgb kLogGreen = 0xFF2E7D32;
inline constexpr QRgb kLogAmber = 0xFFFF6F00;
inline constexpr QRgb kTrackGrey = 0xFFF5F5F5; // switcher tracks, hex box, chart summary
inline constexpr QRgb kListCountGrey = 0xAA677489;
inline constexpr QRgb kSelectedListItem = 0xFFEAF6FF;
inline constexpr QRgb kListItemTints[3] = { 0xFF009056, 0xFFFF9500, 0xFF1E9BE1 };
inline constexpr QRgb kShimmerBar = 0xFFEDF2F7;
inline constexpr QRgb kShimmerHighlight = 0xFFF8FAFC;
inline constexpr QRgb kShimmerHeaderBand = 0xFFF8F9FA;
inline constexpr QRgb kShimmerRowLine = 0xFFF0F2F5;
inline constexpr QRgb kFooterShimmerBase = 0xFFF4F4F5;
inline constexpr QRgb kFooterShimmerHighlight = 0xFFEAE7E7;
inline constexpr QRgb kFooterShimmerLine = 0xFFD5D5D5;
inline constexpr QRgb kChartTooltip = 0xFF1C1C2E;
inline constexpr QRgb kChartSentDot = 0xFFBDBDBD;
inline constexpr QRgb kVariableChipText = 0xFF333333;
inline constexpr QRgb kTabBarBorder = 0xFFDCDAD9;
inline constexpr int kShimmerPeriodMs = 1500;
inline constexpr double kDialogBarrierOpacity = 0.54; // the toolkit's dialog barrier

// Message templates: the rich-text editor and the template list's chips.
inline constexpr QRgb kEditorText = 0xFF1E293B;
inline constexpr QRgb kEditorToolbarFill = 0xFFF1F5F9;
inline constexpr QRgb kEditorToolbarIcon = 0xFF475569;
inline constexpr QRgb kChipGreenFill = 0xFFDCFCE7;
inline constexpr QRgb kChipGreenBorder = 0xFFBBF7D0;
inline constexpr QRgb kChipGreenText = 0xFF15803D;
inline constexpr QRgb kChipAmberFill = 0xFFFEF3C7;
inline constexpr QRgb kChipAmberBorder = 0xFFFDE68A;
inline constexpr QRgb kChipAmberText = 0xFFB45309;
inline constexpr QRgb kChipRedFill = 0xFFFEE2E2;
inline constexpr QRgb kChipRedBorder = 0xFFFCA5A5;
inline constexpr QRgb kChipRedText = 0xFFB91C1C;
inline constexpr QRgb kChipSlateText = 0xFF475569;
inline constexpr QRgb kTemplateWhatsappGreen = 0xFF22C55E;
inline constexpr QRgb kGmailRed = 0xFFEA4335;
inline constexpr QRgb kOddRowTint = 0xFFFAFBFC;

// Shapes and motion.
inline constexpr int kButtonRadius = 8;
inline constexpr int kThemeAnimationMs = 200;
inline constexpr int kSheetRadius = 16;
inline constexpr int kDrawerWidth = 360;
inline constexpr int kDrawerAnimationMs = 260;
inline constexpr double kSideDrawerBarrierOpacity = 0.35;
inline constexpr QRgb kSideDrawerShadow = 0x2E000000;
inline constexpr int kSideDrawerShadowMargin = 16;

// Desktop shell: sidebar, top bar, user menu and notification drawer.
inline constexpr QRgb kShellBackground = 0xFFF5F7FA;
inline constexpr QRgb kSidebarText = 0xFF374151; // unselected sidebar labels
inline constexpr QRgb kShellTitleText = 0xFF0F172A; // near black titles
inline constexpr QRgb kLinkedinBlue = 0xFF0A66C2;
inline constexpr QRgb kConnectionAvatarFill = 0xFFE0F2FE;
inline constexpr QRgb kLogoutBadgeFill = 0xFFFEE2E2;
inline constexpr QRgb kLogoutRedHover = 0xFFDC2626;
inline constexpr int kSidebarWidth = 220;
inline constexpr int kTopBarHeight = 56;
inline constexpr int kNotificationDrawerWidth = 460;
inline constexpr double kLogoutBarrierOpacity = 0.45;
inline constexpr double kAlertBarrierOpacity = 0.54;

// Sign-in, sign-up and onboarding pages.
inline constexpr QRgb kAuthGradientStart = 0xFF1565C0; // branding panel, top left
inline constexpr QRgb kAuthGradientEnd = 0xFF42A5F5; // branding panel, bottom right
inline constexpr QRgb kAuthTabStrip = 0xFFF1F5F9;
inline constexpr int kAuthWideLayoutMin = 901; // narrower pages take the mobile layout
inline constexpr int kAuthCardMaxWidth = 460;
inline constexpr int kAuthCardRadius = 16;
inline constexpr int kAuthCardPadding = 36;
inline constexpr int kAuthPanelMargin = 48;
inline constexpr int kAuthFieldRadius = 6;
inline constexpr int kAuthFieldHeight = 46; // text boxes and the dial-code box alike
inline constexpr int kAuthButtonHeight = 50;

// Desktop record pages (the contact profile, add contact, record pickers):
// slate text on white cards, and the profile's accents.
inline constexpr QRgb kTextPrimarySlate = 0xFF1E293B; // values and titles
inline constexpr QRgb kTextSecondarySlate = 0xFF475569; // secondary lines, quiet buttons
inline constexpr QRgb kTextCaptionSlate = 0xFF64748B; // field captions, day headers, neutral states
inline constexpr QRgb kProfileNavy = 0xFF1E3A8A; // deep end of the profile's blue gradients
inline constexpr QRgb kLiveGreen = 0xFF15803D; // live marks and positive text on tints
inline constexpr QRgb kAccentAmber = 0xFFF59E0B; // call remarks, pending states
inline constexpr QRgb kAccentViolet = 0xFF8B5CF6; // deals, notes, the end of the enrich gradient
inline constexpr QRgb kAccentIndigo = 0xFF6366F1; // AI sources, the start of the enrich gradient
inline constexpr QRgb kPremiumAmber = 0xFFB45309;
inline constexpr QRgb kPremiumBadgeFill = 0xFFFEF3C7;
inline constexpr QRgb kPremiumBadgeBorder = 0xFFE5B968;
inline constexpr QRgb kOpenToWorkOrange = 0xFFC2410C;
inline constexpr QRgb kOpenToWorkBadgeFill = 0xFFFFEDD5;
inline constexpr QRgb kOpenToWorkBadgeBorder = 0xFFFDBA74;
inline constexpr QRgb kWhatsappGreen = 0xFF25D366;
inline constexpr QRgb kEmailActionRed = 0xFFEA4335;
inline constexpr QRgb kProfileCardRule = 0xFFEEF2F7; // the rule above the identity card's actions
inline constexpr QRgb kCompanyLogoFill = 0xFFEEF2FF;
inline constexpr QRgb kConnectionsTileFill = 0xFFDCFCE7;
inline constexpr QRgb kConnectionsBarStart = 0xFF34D399;
inline constexpr QRgb kAudienceGrowing = 0xFF0891B2;
inline constexpr QRgb kAudienceInfluencer = 0xFF7C3AED;
inline constexpr QRgb kTextOnBlueMuted = 0xD9FFFFFF; // captions on the audience card
inline constexpr QRgb kLinkedinHalo = 0x400A66C2; // ring around the current career entry's dot
inline constexpr QRgb kDestructiveOutline = 0xFFFECACA; // the unassign button's border
inline constexpr QRgb kPrimaryDisabled = 0xFF93C5FD; // a primary button that cannot be pressed yet
inline constexpr QRgb kFormsHintText = 0xFF9AA4B2;
inline constexpr QRgb kGalleryBackground = 0xFFF4F6FA; // developer galleries
// Colours of the developer galleries' sample options.
inline constexpr QRgb kSampleOptionBlue = 0xFF3B82F6;
inline constexpr QRgb kSampleOptionTeal = 0xFF14B8A6;
inline constexpr QRgb kSampleOptionPink = 0xFFEC4899;

// The LinkedIn leads: stage groups, score and journey marks, the chat
// bubbles and the journey dialog's top strip.
inline constexpr QRgb kLeadStageOrange = 0xFFFF9500; // nurturing stages
inline constexpr QRgb kLeadMeetingGreen = 0xFF1B5E20; // a booked meeting
inline constexpr QRgb kLeadContactedGreen = 0xFF16A34A; // last contacted, the enriched journey step
inline constexpr QRgb kLeadFlameOrange = 0xFFF97316; // hot scores, a sent invite, the journey icon
inline constexpr QRgb kLeadChatBlue = 0xFF3B82F6; // the chat icon, a sent message
inline constexpr QRgb kLeadCheckBorder = 0xFFD1D5DB; // unchecked boxes, idle drop-down borders
inline constexpr QRgb kLeadChatMineFill = 0xFFEEF2FF; // the user's own chat bubble
inline constexpr QRgb kLeadAvatarFill = 0xFFE5E7EB; // the initials avatar of a lead
inline constexpr QRgb kLeadJourneyStrip[3] = { 0xFF60A5FA, 0xFFA78BFA, 0xFFF472B6 };

// A token as a style-sheet colour: "#rrggbb", or "rgba(r,g,b,a)" when translucent.
inline QString css(QRgb argb)
{
    const QColor c = QColor::fromRgba(argb);
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb).toUpper();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

} // namespace tokens
