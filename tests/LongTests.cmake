# Read by ctest after the test lists: the longest tests start first, longest of all first, so a
# parallel run never ends waiting on a long test that happened to be listed late (a fresh build
# folder has no timings of its own yet). ctest passes over a name that no longer exists.
foreach(entry IN ITEMS
    "ProgressRoadTest.PointsOfRealBattlesBuyResearchAndAnExperimentThatTheNextBattleApplies=300"
    "CompanionE2E.EveryCompanionKindHits=200"
    "BalanceE2E.AreaOneWalkingAwayNeverWinsAndTheFieldStaysAlive=160"
    "BalanceE2E.AreaTwoEndsSoonerThanAreaOne=150"
    "BalanceE2E.AreaOneNewPlayerLastsFourToSixMinutes=140"
    "IntroHandOverTest.GettingThePicturesReadyAheadNeverChangesAFrame=120"
    "BalanceE2E.AreaOneStandingStillLastsFortyFiveSeconds=100"
    "BalanceE2E.AreaOneCirclingInPlaceLastsAsLongAsStanding=100"
    "BalanceE2E.AreaOneManaGathererLevelsEarly=100"
    "CloudLoadReliability.TenThousandMutatedSnapshotsNeverDamageTheLocalProgress=80"
    "KillAtEveryWrite.EveryWriteOfAScriptedGameMayBeTheLast=60")
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 test)
  list(GET pair 1 cost)
  set_tests_properties("${test}" PROPERTIES COST ${cost})
endforeach()

# The game killed at every file write of a scripted play; `ctest -L crash` runs it alone.
set_tests_properties("KillAtEveryWrite.EveryWriteOfAScriptedGameMayBeTheLast" PROPERTIES LABELS "e2e;crash")
